DELETE*  
	FROM cat_scores;